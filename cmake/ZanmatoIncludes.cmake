# zanmato_include_folder(target PUBLIC|PRIVATE|INTERFACE folder...)
# Lets the target include the headers of the named source folders, spelled as always
# ("rules/shooting.h", "screens/records/growth_chart.h"), and nothing else of the tree: each
# folder gets an include directory of its own under the build tree that holds one symbolic
# link, to that folder. A library names its own folder PUBLIC, so what links it sees that
# folder and the folders of what it links in turn; an include of a layer it does not link
# is then "No such file or directory".
function(zanmato_include_folder target scope)
  foreach(folder IN LISTS ARGN)
    string(REPLACE "/" "_" name ${folder})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    if(NOT IS_SYMLINK ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()
