#pragma once
// Registers the openers of this folder's popups (the coin store) under their names, so screens of
// other folders open them through PopupOpeners.
void registerEconomyPopups();
