#pragma once
// Registers the openers of this folder's popups (the settings) under their names, so the map and
// the inbox open them through PopupOpeners.
void registerShellPopups();
