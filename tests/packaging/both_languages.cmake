# Fails unless the desktop entry and the AppStream metainfo say everything in English and in
# Japanese: each translatable key and element has as many Japanese forms as English ones.
# cmake -DDESKTOP=<file.desktop> -DMETAINFO=<file.metainfo.xml> -P both_languages.cmake
file(READ ${DESKTOP} desktop)
foreach(key Name GenericName Comment Keywords)
  if(NOT desktop MATCHES "\n${key}=[^\n]+" OR NOT desktop MATCHES "\n${key}\\[ja\\]=[^\n]+")
    message(SEND_ERROR "${DESKTOP}: ${key} needs an English and a Japanese (${key}[ja]) form")
  endif()
endforeach()

file(READ ${METAINFO} metainfo)
# The release notes are for the changelog's readers, in English alone.
string(REGEX REPLACE "<releases>.*</releases>" "" metainfo "${metainfo}")
foreach(element name summary developer_name p caption keyword)
  string(REGEX MATCHALL "<${element}>" english "${metainfo}")
  string(REGEX MATCHALL "<${element} xml:lang=\"ja\">" japanese "${metainfo}")
  list(LENGTH english english_count)
  list(LENGTH japanese japanese_count)
  if(english_count EQUAL 0 OR NOT english_count EQUAL japanese_count)
    message(SEND_ERROR "${METAINFO}: ${english_count} English <${element}> but ${japanese_count} in Japanese")
  endif()
endforeach()
