# The Debian package: everything `cmake --install` puts in place, under /usr, with the run-time
# dependencies read off the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorin-tag-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorin developers <developers@quorin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for Quorin tag and language data files")
# Below the summary; cpack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
	"A desktop editor for the tag data files (a markup language's tags, attributes and\nvalues) and language data files (a language's word sets) of the Quorin web-authoring\nproducts, with quorin-datafile, its command-line companion.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The desktop's caches learn of the new entry, icons and file types.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
include(CPack)
