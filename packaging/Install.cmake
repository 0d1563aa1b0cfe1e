# What `make install` and `make package` put on a machine, and the Debian package that holds
# it. Three lists, one place each:
#   - the programs: TALLYMORE_PROGRAMS below (the targets installed into bin/);
#   - the manual pages: every doc/man/NAME.SECTION, installed compressed into
#     share/man/manSECTION/ with @PROJECT_VERSION@ replaced by the release number;
#   - the bash completions: every packaging/completion/COMMAND, installed into
#     share/bash-completion/completions/ under the name of its command.
# The package's run-time dependencies are found from the programs' shared libraries.
include(GNUInstallDirs)

set(TALLYMORE_PROGRAMS tallymore tallymore-pdf)

install(TARGETS ${TALLYMORE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB manual_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/man/*.[1-8])
set(manual_pages)
foreach(source ${manual_sources})
  get_filename_component(page ${source} NAME)
  string(REGEX REPLACE "^.*\\.([1-8])$" "\\1" section ${page})
  set(configured ${CMAKE_BINARY_DIR}/man/${page})
  configure_file(${source} ${configured} @ONLY)
  # -n leaves the name and time out of the archive, so the same page gives the same bytes.
  add_custom_command(OUTPUT ${configured}.gz
    COMMAND gzip -9 -n -f -k ${configured}
    DEPENDS ${configured}
    COMMENT "Compressing the manual page ${page}")
  install(FILES ${configured}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND manual_pages ${configured}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})

file(GLOB completions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/completion/*)
install(FILES ${completions} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Everything the install rules take from the build: `make install` and `make package` build
# this target alone, and installing never builds the tests first.
add_custom_target(installables DEPENDS ${TALLYMORE_PROGRAMS} manual_pages)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# ---- The Debian package ----------------------------------------------------------------------
set(TALLYMORE_MAINTAINER "The Tallymore developers <tallymore@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallymore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TALLYMORE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "general ledger for a small business in an 80 x 25 text terminal")
set(CPACK_PACKAGE_DESCRIPTION [=[One operator keeps one ledger per company: from a numbered main menu they
enter and correct journal transactions, keep a chart of up to 100 accounts,
and print the general journal, an account activity report, an accounts
summary, an income statement and a balance sheet, on the screen and as a
hard copy, to a file, a spooler command or PDF documents. Ledgers can be
exported for hledger, ledger, beancount or a spreadsheet.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF converter draws its pages in DejaVu Sans Mono, which no library brings along.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "hledger | ledger | beancount")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)

# ---- Their tests -----------------------------------------------------------------------------
# What `make install` lays out and what the package holds, the manual page and the completion
# against the programs' --help, and the script that `make run` starts the program through.
# Installing and packaging write into the build folder, so those tests run one at a time.
foreach(name install manual completion deb)
  if(name STREQUAL "deb" AND TALLYMORE_SANITIZE)
    continue()  # the package is made from the normal build
  endif()
  add_test(NAME packaging_${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/${name}.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(packaging_${name} PROPERTIES TIMEOUT 120 LABELS packaging
    RESOURCE_LOCK install)
endforeach()
add_test(NAME scripts_run_ledger
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/run_ledger.sh ${CMAKE_SOURCE_DIR}
          $<TARGET_FILE:tallymore>)
# `make run` configures the build folder it runs from.
set_property(TEST e2e_make_run APPEND PROPERTY RESOURCE_LOCK install)
