#pragma once
// Registers the openers of the level-session popups that other folders open by name (the map
// opens the briefing of a level). The start-up calls it once.
void registerSessionPopups();
