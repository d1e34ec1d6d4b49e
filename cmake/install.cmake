# What `cmake --install` gives: the libraries that a host loads, the public headers, and a package for
# find_package(DuctCore).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DUCT_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ductcore)
set(DUCT_INSTALL_PACKAGEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/DuctCore)

# The libraries find their modules beside themselves, so they all go into one folder.
set(duct_installed_libraries base desktop drawkit coreentities calcstore ductentities cadhost ductnet)
target_include_directories(base PUBLIC $<INSTALL_INTERFACE:${DUCT_INSTALL_INCLUDEDIR}>)
foreach(library IN LISTS duct_installed_libraries)
  get_target_property(kind ${library} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

install(TARGETS ${duct_installed_libraries} EXPORT DuctCoreTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${DUCT_INSTALL_INCLUDEDIR})
install(EXPORT DuctCoreTargets NAMESPACE DuctCore:: DESTINATION ${DUCT_INSTALL_PACKAGEDIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DuctCoreConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/DuctCoreConfig.cmake INSTALL_DESTINATION ${DUCT_INSTALL_PACKAGEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DuctCoreConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/DuctCoreConfig.cmake ${PROJECT_BINARY_DIR}/DuctCoreConfigVersion.cmake
        DESTINATION ${DUCT_INSTALL_PACKAGEDIR})
