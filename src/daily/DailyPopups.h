#pragma once
// Registers the openers of the daily and lives popups (sign-in bonus, daily missions, slot
// machine, out of lives, buy lives) under their names, so the map and the briefing open them
// without including this folder. Called once by the start-up; it also pays the prize of a spin
// that the game was killed in.
void registerDailyPopups();
