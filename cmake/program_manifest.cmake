# The program folder's manifest: Orvanta/.manifest names every file and folder
# the build places in the program folder. Installation copies what it names and
# nothing else, so what running the program from the build folder leaves there
# (settings, downloads, outputs, merge parts) is never installed.
#
# orvanta_ship([MADE_BY target...] [FILES path...] [FOLDERS path...] [LISTS file...])
#   declares files and folders of the program folder (paths relative to it)
#   and the targets that make them; a LISTS file, written by a tool at build
#   time, holds more such relative file paths, one a line.
# Executables built into the program folder are found without a declaration.
# orvanta_write_program_manifest(), called once every folder is added, makes
# the target orvanta_manifest that writes the manifest (cmake/write_manifest.cmake).

set(ORVANTA_MANIFEST ${ORVANTA_PROGRAM_DIR}/.manifest)

function(orvanta_ship)
    cmake_parse_arguments(ARG "" "" "MADE_BY;FILES;FOLDERS;LISTS" ${ARGN})
    foreach(file IN LISTS ARG_FILES)
        set_property(GLOBAL APPEND PROPERTY ORVANTA_SHIPPED "file ${file}")
    endforeach()
    foreach(folder IN LISTS ARG_FOLDERS)
        set_property(GLOBAL APPEND PROPERTY ORVANTA_SHIPPED "folder ${folder}")
    endforeach()
    foreach(list IN LISTS ARG_LISTS)
        set_property(GLOBAL APPEND PROPERTY ORVANTA_SHIPPED "list ${list}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ORVANTA_SHIPPED_BY ${ARG_MADE_BY})
endfunction()

# The executables of `dir` and of the folders below it whose output folder is
# the program folder, appended to the list named `out`.
function(orvanta_program_executables dir out)
    set(found ${${out}})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(where ${target} RUNTIME_OUTPUT_DIRECTORY)
        if(type STREQUAL "EXECUTABLE" AND where STREQUAL ORVANTA_PROGRAM_DIR)
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        orvanta_program_executables(${subdir} found)
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(orvanta_write_program_manifest)
    set(executables)
    orvanta_program_executables(${PROJECT_SOURCE_DIR} executables)
    get_property(shipped GLOBAL PROPERTY ORVANTA_SHIPPED)
    get_property(makers GLOBAL PROPERTY ORVANTA_SHIPPED_BY)
    set(declared ${CMAKE_BINARY_DIR}/program_shipped.txt)
    set(lines)
    foreach(target IN LISTS executables)
        string(APPEND lines "file $<TARGET_FILE_NAME:${target}>\n")
    endforeach()
    set(lists)
    foreach(entry IN LISTS shipped)
        string(APPEND lines "${entry}\n")
        if(entry MATCHES "^list (.*)$")
            list(APPEND lists ${CMAKE_MATCH_1})
        endif()
    endforeach()
    file(GENERATE OUTPUT ${declared} CONTENT "${lines}")
    add_custom_command(
        OUTPUT ${ORVANTA_MANIFEST}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM_DIR=${ORVANTA_PROGRAM_DIR} -DDECLARED=${declared}
                -DMANIFEST=${ORVANTA_MANIFEST} -P ${PROJECT_SOURCE_DIR}/cmake/write_manifest.cmake
        DEPENDS ${declared} ${lists} ${PROJECT_SOURCE_DIR}/cmake/write_manifest.cmake
        COMMENT "Writing the program folder's manifest"
        VERBATIM)
    add_custom_target(orvanta_manifest ALL DEPENDS ${ORVANTA_MANIFEST})
    if(executables OR makers)
        add_dependencies(orvanta_manifest ${executables} ${makers})
    endif()
endfunction()
