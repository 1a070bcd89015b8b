# Build-time configuration of the game, generated into a header.
set(HM_APP_NAME "Hollowmere" CACHE STRING "Application name")
set(HM_ADS_BANNER_POSITION "Bottom" CACHE STRING "Ad banner position")
set(HM_GAME_PACKAGE_NAME "com.torvena.hollowmere" CACHE STRING "Android package name")
set(HM_KIV_ANDROID_DEBUG OFF CACHE BOOL "Debug switch of the platform layer")
set(HM_GAME_SERVER_URL "https://game.hollowmere.example/gameservice4/" CACHE STRING "Game server base address (ends in its service folder)")
set(HM_AVATAR_SERVER_URL "https://graph.facebook.com/" CACHE STRING "Social network profile-picture base address")
set(HM_PROMO_SERVER_URL "https://promo.hollowmere.example/" CACHE STRING "Cross-promotion server base address")
set(HM_PROMO_APP_ID "hollowmerepromo00001" CACHE STRING "Cross-promotion app id (20 of a-z 0-9)")
# Build folders configured before the id had the server's form keep the old default in their cache.
if(HM_PROMO_APP_ID STREQUAL "hollowmere")
  set(HM_PROMO_APP_ID "hollowmerepromo00001" CACHE STRING "Cross-promotion app id (20 of a-z 0-9)" FORCE)
endif()
string(LENGTH "${HM_PROMO_APP_ID}" HM_PROMO_APP_ID_LENGTH)
if(NOT HM_PROMO_APP_ID MATCHES "^[a-z0-9]+$" OR NOT HM_PROMO_APP_ID_LENGTH EQUAL 20)
  message(WARNING "HM_PROMO_APP_ID is not 20 lowercase letters and digits: the game will ask for no app data")
endif()
set(HM_ATTRIBUTION_LINK_URL "https://link.hollowmere.example/" CACHE STRING "Install-link address of promoted apps")
set(HM_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=" CACHE STRING "Store page address, followed by a package name")
# Where the game and the tests find the packaged resources; HM_RESOURCES_DIR in the environment
# or --resources overrides it at run time.
set(HM_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/Resources" CACHE PATH "Folder of the packaged resources")
# The purchase store's public key (base64 of the RSA key) is handed over with the release build;
# it is never kept in the sources.
set(HM_STORE_PUBLIC_KEY "" CACHE STRING "Purchase store public key (base64)")
if(HM_KIV_ANDROID_DEBUG)
  set(HM_KIV_ANDROID_DEBUG_VALUE true)
else()
  set(HM_KIV_ANDROID_DEBUG_VALUE false)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/Config.h.in ${CMAKE_BINARY_DIR}/generated/Config.h @ONLY)
