# What `cmake --install` puts where, and the Debian package (`cpack -G DEB`). The program finds
# its shipped data at <prefix>/share/rokuvane beside <prefix>/bin and keeps its own files in the
# user's data folder (store/program_directory.h), so the share folder is only ever read.

include(GNUInstallDirs)
# The program looks for exactly this folder beside its bin folder.
set(rokuvane_install_share share/rokuvane)

# The installed tables are written afresh from the sources: the build folder's gensen.dat may
# hold versions entered with the tax table window, which are no one else's.
set(rokuvane_shipped_tables ${CMAKE_BINARY_DIR}/shipped/gensen.dat
                            ${CMAKE_BINARY_DIR}/shipped/Koyo0104.dat)
add_custom_command(
  OUTPUT ${rokuvane_shipped_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/shipped
  COMMAND rokuvane_make_tables ${CMAKE_SOURCE_DIR}/data/gensen.csv
          ${CMAKE_SOURCE_DIR}/data/koyo0104.csv ${CMAKE_BINARY_DIR}/shipped
  DEPENDS ${CMAKE_SOURCE_DIR}/data/gensen.csv ${CMAKE_SOURCE_DIR}/data/koyo0104.csv
  COMMENT "Writing the shipped tables for installing"
  VERBATIM)
add_custom_target(rokuvane_shipped_tables ALL DEPENDS ${rokuvane_shipped_tables})

# The installation check's tests seed a folder from the build folder's tables and rule data.
if(TARGET rokuvane_forms_tests)
  add_dependencies(rokuvane_forms_tests rokuvane_tables)
endif()

install(TARGETS rokuvane-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tool's print with the Qt printer, which the tool finds beside itself.
if(TARGET rokuvane-print)
  install(TARGETS rokuvane-print RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${rokuvane_shipped_tables} DESTINATION ${rokuvane_install_share})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/withholding/ DESTINATION ${rokuvane_install_share}/withholding
        FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/employment_insurance/
        DESTINATION ${rokuvane_install_share}/employment_insurance FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/social_insurance/
        DESTINATION ${rokuvane_install_share}/social_insurance FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/year_end/ DESTINATION ${rokuvane_install_share}/year_end
        FILES_MATCHING PATTERN "*.txt")

if(TARGET rokuvane)
  install(TARGETS rokuvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help collection that data/CMakeLists.txt builds into help/ of the build folder: the
  # collection file and the compressed pages it registers by a path relative to itself.
  if(TARGET rokuvane_help)
    install(FILES ${CMAKE_BINARY_DIR}/help/rokuvane.qhc ${CMAKE_BINARY_DIR}/help/rokuvane.qch
            DESTINATION ${rokuvane_install_share}/help)
  endif()
  set(rokuvane_packaging ${CMAKE_SOURCE_DIR}/packaging)
  install(FILES ${rokuvane_packaging}/org.rokuvane.Rokuvane.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${rokuvane_packaging}/org.rokuvane.Rokuvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${rokuvane_packaging}/icons/rokuvane.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${rokuvane_packaging}/icons/rokuvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME rokuvane.png)
  endforeach()
endif()

# The Debian package. dpkg-shlibdeps finds the shared libraries (Qt 6, CUPS); what is loaded by
# name at run time is named here: the fonts the forms are laid out for, Qt's Japanese texts and
# the SQLite driver of the help collection.
set(CPACK_PACKAGE_NAME rokuvane)
set(CPACK_PACKAGE_VENDOR "The Rokuvane developers")
set(CPACK_PACKAGE_CONTACT "The Rokuvane developers <rokuvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Payroll from monthly time cards for a small business")
set(CPACK_PACKAGE_DESCRIPTION
    "Rokuvane keys in monthly time cards of part-time staff, rounds the stamps by the\n"
    "company's rules and computes pay statements with insurance and withholding tax.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, cups-client")
set(CPACK_GENERATOR DEB)
include(CPack)
