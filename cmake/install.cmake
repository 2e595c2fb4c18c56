# Installs the program in the usual places: the programs in bin/, the resource folders in
# share/tessaro/assets (engine::Resources::DefaultRoot finds them from bin/), the desktop entry
# in share/applications and the app icon in the hicolor theme.
include(GNUInstallDirs)

# The programs go in stripped, as `cmake --install --strip` would: the build keeps its debug
# information (RelWithDebInfo), an installation has no use for it.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")

install(TARGETS tessaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tessaro-levels)
  install(TARGETS tessaro-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The web plugin in lib/tessaro, where the program looks for it (platform/http_client.h).
if(TARGET tessaro-http)
  install(TARGETS tessaro-http LIBRARY DESTINATION lib/tessaro)
endif()
install(DIRECTORY ${TESSARO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaro/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tessaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSARO_ASSETS_DIR}/Sprites/Icon/AppIcon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME tessaro.png)

# Installs into a scratch prefix and starts the installed program there, with no --assets.
add_test(NAME install_layout
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/install-check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_layout PROPERTIES TIMEOUT 120)
