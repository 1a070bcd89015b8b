#pragma once
// Registers the openers of the social popups and the promotion popup under their names
// (ScreenNames), so the map, the menu and the lives screens open them without including this
// folder. A request's opener, when given, holds the popup at z 10; else the running scene does.
// The inbox bar (ScreenNames::kInboxBar) is added to the request's opener.
void registerSocialPopups();
