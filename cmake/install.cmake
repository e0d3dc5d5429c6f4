# Desktop install: `cmake --install <build> --prefix <dir>` (or `make install`) puts the program,
# its packaged assets, the desktop entry, the icons and the AppStream metadata in the standard
# places; `cpack -G DEB` in the build folder makes a Debian package of the same files.
include(GNUInstallDirs)

set(PEBBLIX_APP_ID "com.brindle.pebblix")
# Built by tools/assets/build (both make targets do); the installed program finds it through
# PEBBLIX_ASSETS_RELATIVE from its own folder.
set(PEBBLIX_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets" CACHE PATH "The built asset folder to install")

file(RELATIVE_PATH assets_relative ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/pebblix/assets)
target_compile_definitions(engine_platform PRIVATE PEBBLIX_ASSETS_RELATIVE="${assets_relative}")

install(TARGETS pebblix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PEBBLIX_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pebblix/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PEBBLIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PEBBLIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The app icon in the hicolor sizes, drawn from our icon drawing.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${CMAKE_SOURCE_DIR}/assets/pictures/svg/app-icon.svg)
set(icon_files "")
foreach(size 32 48 64 128 256 512)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/${PEBBLIX_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_source}
                     DEPENDS ${icon_source} VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pebblix_icons ALL DEPENDS ${icon_files})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PEBBLIX_APP_ID}.svg)

set(CPACK_PACKAGE_NAME pebblix)
set(CPACK_PACKAGE_VENDOR "Brindle")
set(CPACK_PACKAGE_CONTACT "Brindle <hello@brindle.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Twenty short learning games for children of two to six")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reminders are shown through notify-send where a notification service runs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libnotify-bin)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The release build carries debug information for developers; the package does not.
set(CPACK_STRIP_FILES ON)
include(CPack)
