# zanmato_include_folder(target PUBLIC|PRIVATE|INTERFACE folder... [AS spelling])
# Lets the target include the headers of the named source folders, spelled as always
# ("rules/shooting.h", "screens/records/growth_chart.h"), and nothing else of the tree: each
# folder gets an include directory of its own under the build tree that holds one symbolic
# link, to that folder. A library names its own folder PUBLIC, so what links it sees that
# folder and the folders of what it links in turn; an include of a layer it does not link
# is then "No such file or directory". AS spells one folder's includes otherwise
# (tests/testing as "testing/fakes.h").
function(zanmato_include_folder target scope)
  cmake_parse_arguments(PARSE_ARGV 2 F "" "AS" "")
  foreach(folder IN LISTS F_UNPARSED_ARGUMENTS)
    set(spelling ${folder})
    if(F_AS)
      set(spelling ${F_AS})
    endif()
    string(REPLACE "/" "_" name ${spelling})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    # Made again at every configure, so that a moved source tree is followed.
    get_filename_component(parent ${root}/${spelling} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${spelling} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()
