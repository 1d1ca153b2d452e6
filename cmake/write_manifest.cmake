# Writes the program folder's manifest; run by the build (program_manifest.cmake):
#   cmake -DPROGRAM_DIR=... -DDECLARED=... -DMANIFEST=... -P write_manifest.cmake
# DECLARED holds "file PATH", "folder PATH" and "list LIST_FILE" lines, a list
# file one PATH a line, each PATH relative to the program folder. The manifest
# names every file, then every folder with a trailing "/" (the folders of each
# file included), each once and sorted. A declared entry the build did not make
# fails the build: the manifest only ever names what is there.

function(check_relative path)
    if(path STREQUAL "" OR path MATCHES "^/|/$|\r|(^|/)\\.\\.?(/|$)|//")
        message(FATAL_ERROR "manifest: \"${path}\" is not a plain path inside the program folder")
    endif()
endfunction()

file(STRINGS ${DECLARED} declarations)
set(files)
set(folders)
foreach(line IN LISTS declarations)
    if(line MATCHES "^file (.+)$")
        list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^folder (.+)$")
        list(APPEND folders "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^list (.+)$")
        file(STRINGS "${CMAKE_MATCH_1}" listed)
        list(APPEND files ${listed})
    endif()
endforeach()

foreach(file IN LISTS files)
    check_relative("${file}")
    if(NOT EXISTS "${PROGRAM_DIR}/${file}" OR IS_DIRECTORY "${PROGRAM_DIR}/${file}"
       OR IS_SYMLINK "${PROGRAM_DIR}/${file}")
        message(FATAL_ERROR "manifest: the build did not make the file ${PROGRAM_DIR}/${file}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    while(NOT folder STREQUAL "")
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
foreach(folder IN LISTS folders)
    check_relative("${folder}")
    if(NOT IS_DIRECTORY "${PROGRAM_DIR}/${folder}" OR IS_SYMLINK "${PROGRAM_DIR}/${folder}")
        message(FATAL_ERROR "manifest: the build did not make the folder ${PROGRAM_DIR}/${folder}")
    endif()
endforeach()

list(REMOVE_DUPLICATES files)
list(SORT files)
list(REMOVE_DUPLICATES folders)
list(SORT folders)
set(text "")
foreach(file IN LISTS files)
    string(APPEND text "${file}\n")
endforeach()
foreach(folder IN LISTS folders)
    string(APPEND text "${folder}/\n")
endforeach()
# A whole manifest or the previous one, never half of one.
file(WRITE "${MANIFEST}.writing" "${text}")
file(RENAME "${MANIFEST}.writing" "${MANIFEST}")
