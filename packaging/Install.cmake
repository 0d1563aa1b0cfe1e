# What `make install` and `make package` put on a machine, and the Debian package that holds
# it. Four lists, one place each:
#   - the programs: TALLYMORE_PROGRAMS below (the targets installed into bin/), and
#     TALLYMORE_HELPERS, the programs that only the programs run, kept out of the PATH in
#     libexec/tallymore/ (storage/ProgramBeside.h finds them there);
#   - the manual pages: every doc/man/NAME.SECTION, installed compressed into
#     share/man/manSECTION/ with @PROJECT_VERSION@ replaced by the release number and
#     @TALLYMORE_RELEASE_MONTH@ by the month of the release date;
#   - the bash completions: every packaging/completion/COMMAND, installed into
#     share/bash-completion/completions/ under the name of its command;
#   - the documents of share/doc/tallymore/: the copyright (Debian's machine-readable form of
#     LICENSE), the CHANGELOG as changelog.gz and, made from it, the Debian package's
#     changelog.Debian.gz; and lintian's overrides, share/lintian/overrides/tallymore.
# The release date, that of the release's entry in CHANGELOG.md, dates the manual pages and
# the Debian changelog.
# The package's run-time dependencies are found from the programs' shared libraries.
include(GNUInstallDirs)

set(TALLYMORE_PROGRAMS tallymore)
set(TALLYMORE_HELPERS tallymore-pdf tallymore-web)
set(TALLYMORE_HELPERDIR ${CMAKE_INSTALL_LIBEXECDIR}/tallymore)

install(TARGETS ${TALLYMORE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${TALLYMORE_HELPERS} RUNTIME DESTINATION ${TALLYMORE_HELPERDIR})
# The helpers' folder as the installed programs find it, from the folder they run in.
file(RELATIVE_PATH helpers_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TALLYMORE_HELPERDIR})
set_property(SOURCE storage/ProgramBeside.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS TALLYMORE_LIBEXECDIR="${helpers_from_bin}")

# CHANGELOG.md and LICENSE are read here: a change to either configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md
             ${CMAKE_SOURCE_DIR}/LICENSE)
# The release date: the date of the release's entry in CHANGELOG.md ("## [1.0.0] -
# 2027-01-01"); a release without one yet is dated by the build (SOURCE_DATE_EPOCH when set).
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md release_heading
     REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9]+-[0-9]+-[0-9]+")
if(release_heading MATCHES "([0-9]+-[0-9]+-[0-9]+)")
  set(TALLYMORE_RELEASE_DATE ${CMAKE_MATCH_1})
else()
  string(TIMESTAMP TALLYMORE_RELEASE_DATE "%Y-%m-%d" UTC)
endif()
# The manual pages say "January 2027".
execute_process(COMMAND env LC_ALL=C date -u -d ${TALLYMORE_RELEASE_DATE} "+%B %Y"
                OUTPUT_VARIABLE TALLYMORE_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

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

# ---- The Debian package's maintainer ---------------------------------------------------------
# Whoever builds the package maintains it, named as Debian's own tools name them: DEBFULLNAME
# and DEBEMAIL, or else the git identity of the source tree (user.name, user.email). Set
# TALLYMORE_MAINTAINER to name someone else. Without any of them no package is made, rather
# than one with a made-up name.
if(NOT TALLYMORE_MAINTAINER OR TALLYMORE_MAINTAINER MATCHES "@example\\.org>$")  # no one's address
  set(maintainer_name "$ENV{DEBFULLNAME}")
  set(maintainer_email "$ENV{DEBEMAIL}")
  find_program(GIT_PROGRAM git)
  if(GIT_PROGRAM AND (maintainer_name STREQUAL "" OR maintainer_email STREQUAL ""))
    execute_process(COMMAND ${GIT_PROGRAM} -C ${CMAKE_SOURCE_DIR} config user.name
                    OUTPUT_VARIABLE maintainer_name OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    execute_process(COMMAND ${GIT_PROGRAM} -C ${CMAKE_SOURCE_DIR} config user.email
                    OUTPUT_VARIABLE maintainer_email OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
  if(NOT maintainer_name STREQUAL "" AND NOT maintainer_email STREQUAL "")
    set(TALLYMORE_MAINTAINER "${maintainer_name} <${maintainer_email}>" CACHE STRING
        "The Maintainer field of the Debian package and of its changelog" FORCE)
  else()
    # The programs build all the same; cpack refuses a package without a maintainer.
    message(WARNING "No maintainer for the Debian package: set DEBFULLNAME and DEBEMAIL, or "
            "configure with -DTALLYMORE_MAINTAINER='Name <address>'")
  endif()
endif()

# ---- The documents ---------------------------------------------------------------------------
set(doc_build ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${doc_build})
# The copyright in Debian's machine-readable form: the MIT license of LICENSE, which Debian
# calls Expat, its text as a field's continuation lines (a blank line written " .").
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines)
set(license_copyright)
set(license_text)
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(license_copyright ${CMAKE_MATCH_1})
  elseif(license_copyright AND line STREQUAL "")
    string(APPEND license_text " .\n")
  elseif(license_copyright)
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" license_text "${license_text}")
file(WRITE ${doc_build}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tallymore

Files: *
Copyright: ${license_copyright}
License: Expat

License: Expat
${license_text}")
configure_file(${CMAKE_SOURCE_DIR}/CHANGELOG.md ${doc_build}/changelog COPYONLY)
# The Debian changelog: an entry for each release of CHANGELOG.md, newest first, package
# release 1, dated by the release and signed by the maintainer.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md release_headings
     REGEX "^## \\[[0-9][^]]*\\] - [0-9]+-[0-9]+-[0-9]+")
set(debian_changelog "")
foreach(heading IN LISTS release_headings)
  string(REGEX MATCH "^## \\[([^]]*)\\] - ([0-9-]+)" _ "${heading}")
  set(version ${CMAKE_MATCH_1})
  execute_process(COMMAND env LC_ALL=C date -u -d ${CMAKE_MATCH_2} -R
                  OUTPUT_VARIABLE released OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND debian_changelog
"tallymore (${version}-1) unstable; urgency=medium

  * Release ${version}; what it changed is in changelog.gz.

 -- ${TALLYMORE_MAINTAINER}  ${released}

")
endforeach()
# A release not yet dated in CHANGELOG.md gets an UNRELEASED entry of the build's date, as
# Debian marks a changelog entry not yet uploaded: lintian (so `make package-check`) refuses
# such a package, while everything builds.
if(NOT debian_changelog MATCHES "^tallymore \\(${PROJECT_VERSION}-1\\)")
  message(WARNING "CHANGELOG.md has no dated entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\"; "
          "the Debian changelog marks the release UNRELEASED")
  execute_process(COMMAND env LC_ALL=C date -u -d ${TALLYMORE_RELEASE_DATE} -R
                  OUTPUT_VARIABLE built OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(debian_changelog
"tallymore (${PROJECT_VERSION}-1) UNRELEASED; urgency=medium

  * Release ${PROJECT_VERSION}, not yet dated in the CHANGELOG.

 -- ${TALLYMORE_MAINTAINER}  ${built}

${debian_changelog}")
endif()
string(REGEX REPLACE "\n\n$" "\n" debian_changelog "${debian_changelog}")
file(WRITE ${doc_build}/changelog.Debian "${debian_changelog}")
set(documents)
foreach(name changelog changelog.Debian)
  add_custom_command(OUTPUT ${doc_build}/${name}.gz
    COMMAND gzip -9 -n -f -k ${doc_build}/${name}
    DEPENDS ${doc_build}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND documents ${doc_build}/${name}.gz)
endforeach()
add_custom_target(documents ALL DEPENDS ${documents})
install(FILES ${doc_build}/copyright ${documents} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is told to leave alone, each with its reason (packaging/lintian/tallymore).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian/tallymore
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# Everything the install rules take from the build: `make install` and `make package` build
# this target alone, and installing never builds the tests first.
add_custom_target(installables DEPENDS ${TALLYMORE_PROGRAMS} ${TALLYMORE_HELPERS} manual_pages
                  documents)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# ---- The Debian package ----------------------------------------------------------------------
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
# The ledger program opens ncursesw (and through it tinfo) when it draws a screen, not through
# its link, so dpkg-shlibdeps, which goes by the links, cannot see them: the package depends on
# the packages that hold the two libraries the build found (TALLYMORE_CURSES_FILES,
# CMakeLists.txt), as each one's shlibs file says for the library's soname.
if(TALLYMORE_LINK STREQUAL "packaged")
  find_program(DPKG_QUERY_PROGRAM dpkg-query)
  foreach(file IN LISTS TALLYMORE_CURSES_FILES)
    get_filename_component(real_file ${file} REALPATH)
    set(owner "")
    foreach(name IN ITEMS ${file} ${real_file})
      if(DPKG_QUERY_PROGRAM AND owner STREQUAL "")
        execute_process(COMMAND ${DPKG_QUERY_PROGRAM} --search ${name} OUTPUT_VARIABLE owner
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endforeach()
    # "libncursesw6:amd64: /lib/x86_64-linux-gnu/libncursesw.so.6"
    if(NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
      message(WARNING "no Debian package holds ${file}: the package will not depend on it")
      continue()
    endif()
    set(package ${CMAKE_MATCH_1})
    set(dependency ${package})
    execute_process(COMMAND ${DPKG_QUERY_PROGRAM} --control-show ${CMAKE_MATCH_1}${CMAKE_MATCH_2}
                    shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
    tallymore_soname(${file} soname)
    # A shlibs line names the library by the soname's two parts: "libncursesw 6 libncursesw6
    # (>= 6.3)".
    if(soname MATCHES "^(.+)\\.so\\.([^/]+)$")
      string(REPLACE "." "\\." library "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ")
      if("\n${shlibs}" MATCHES "\n${library}([^\n]+)")
        set(dependency ${CMAKE_MATCH_1})
      endif()
    endif()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${dependency}")
  endforeach()
endif()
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
