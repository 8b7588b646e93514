# The Debian package: `cpack --config build/CPackConfig.cmake` (or `cmake --build build --target
# package`) gives build/tallimo_<version>_<arch>.deb. It holds what cmake --install lays out,
# under /usr; its dependencies come from the libraries the executables link (dpkg-shlibdeps).
# The data files it ships are its own and go with it; the copies a user edits are in the user's
# folder and stay.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallimo)
set(CPACK_PACKAGE_VENDOR "Tallimo")
# The address the package names as its maintainer, changeable at configure time.
set(TALLIMO_MAINTAINER "Tallimo developers <developers@tallimo.org>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_CONTACT "${TALLIMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Interest, day count, court fee and VAT calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallimo computes the interest on a debt over one period or over a dated\n"
    "history of debt increases and payments, counts days by the methods courts\n"
    "and contracts use (calendar, 360/30, working days with a holidays file),\n"
    "gives the state court fee of a property claim and the VAT part of an\n"
    "amount, under Russian practice, in English and Russian.\n"
    "Calculations are saved as .kbx files. Includes the command-line front end\n"
    "tallimo-cli.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowed program draws the handheld's faces with these fonts, speaks Russian in Qt's own
# dialogs with Qt's translations, and opens the help with the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
