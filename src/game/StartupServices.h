#pragma once
// Connects the engine's loaders and the online services to the game's seams at start-up: the
// profile builds effect nodes through the layout reader and registers armatures with the armature
// manager, text without a font file falls back to the packaged serif font, and HTTP replies and
// bridge replies are delivered each frame.
namespace StartupServices {

// Call once, before the resource profile is loaded.
void install();

}  // namespace StartupServices
