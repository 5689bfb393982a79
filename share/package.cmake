# The Debian package that scripts/package.sh makes with CPack: everything
# `cmake --install` puts under /usr, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixwork)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pixwork developers <pixwork@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PIXWORK_HOMEPAGE})
# The game the launcher starts is a DOS program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS dosbox)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car sprite editor of 15 x 15 cells in 16 colours, with its launcher")
set(CPACK_PACKAGE_DESCRIPTION "Pixwork draws small car sprites, 15 x 15 cells in the 16 VGA colours,
and keeps them in short CCar text files. Hubdeck is the launcher that
starts the Tarmaq game and the editor; carpng turns car files into PNG
pictures and back, and makes their thumbnails for the file manager.")
include(CPack)
