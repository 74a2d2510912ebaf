# The help pages as HTML beside a program in help/, where the Help command
# looks first, for desktops without a viewer for compiled help: copied into
# FOLDER by the target NAME.
function(tallowmere_help_pages name folder)
  set(help_source ${PROJECT_SOURCE_DIR}/docs/help)
  file(GLOB help_pages CONFIGURE_DEPENDS ${help_source}/*.html ${help_source}/*.css)
  set(help_built)
  foreach(page ${help_pages})
    get_filename_component(page_name ${page} NAME)
    set(built ${folder}/help/${page_name})
    add_custom_command(OUTPUT ${built}
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${built}
      DEPENDS ${page}
      VERBATIM)
    list(APPEND help_built ${built})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${help_built})
  set(${name}_FILES ${help_built} PARENT_SCOPE)
endfunction()
