#pragma once
// Registers the openers of the map's own popups (the rating prompt) with PopupOpeners, so other
// folders can open them by name. The start-up calls it once.
void registerMapPopups();
