# The layering check (the test "layering"): run with cmake -DROOT=<source tree>
# -DLAYERS=<layers.cmake written by the build> -P check_layers.cmake.
#
# LAYERS sets KWR_LAYERS (the layer targets, lowest first) and, per target T, KWR_LAYER_T_DIR,
# KWR_LAYER_T_SOURCES (its sources and headers) and KWR_LAYER_T_LINKS (what it links). The check
# fails, naming every offence, when
#   - a file of a layer folder belongs to no layer, or to two;
#   - a file includes ("...") a header of a layer above its own;
#   - a layer links a layer above it (or itself).
# The one accepted loop is listed in KWR_ALLOWED_UPWARD below.

cmake_minimum_required(VERSION 3.24)

# Upward includes that are allowed, as pairs "regex of the including file" "included file": the
# pages reach one another through the view, and only through its narrow header.
set(KWR_ALLOWED_UPWARD "^pages/" "ui/page_view.h")

if(NOT ROOT OR NOT LAYERS)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -DLAYERS=<layers.cmake> -P check_layers.cmake")
endif()
include(${LAYERS})

set(errors "")
set(folders "")

# ---- which layer each file belongs to ----------------------------------------------------------
set(index 0)
foreach(layer IN LISTS KWR_LAYERS)
    set(layer_index_${layer} ${index})
    list(APPEND folders "${KWR_LAYER_${layer}_DIR}")
    foreach(source IN LISTS KWR_LAYER_${layer}_SOURCES)
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${KWR_LAYER_${layer}_DIR}/${source}")
        endif()
        file(RELATIVE_PATH rel "${ROOT}" "${source}")
        # Generated sources and the shared placeholder are nobody's own files.
        if(rel MATCHES "^\\.\\./" OR rel MATCHES "^cmake/")
            continue()
        endif()
        if(DEFINED owner_${rel} AND NOT owner_${rel} STREQUAL layer)
            list(APPEND errors "${rel} belongs to two layers: ${owner_${rel}} and ${layer}")
        endif()
        set(owner_${rel} ${layer})
        set(owner_index_${rel} ${index})
    endforeach()
    math(EXPR index "${index} + 1")
endforeach()

list(REMOVE_DUPLICATES folders)
set(files "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found "${folder}/*.h" "${folder}/*.cpp" "${folder}/*.c")
    list(APPEND files ${found})
endforeach()
list(SORT files)

# ---- includes ----------------------------------------------------------------------------------
foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${file}")
    if(NOT DEFINED owner_${rel})
        list(APPEND errors "${rel} belongs to no layer (add it to its folder's CMakeLists.txt)")
        continue()
    endif()
    set(layer ${owner_${rel}})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        # Includes name files from the tree root; a bare name is a file beside the includer.
        if(NOT DEFINED owner_${included})
            get_filename_component(dir "${rel}" DIRECTORY)
            if(dir AND DEFINED owner_${dir}/${included})
                set(included "${dir}/${included}")
            else()
                continue()
            endif()
        endif()
        if(${owner_index_${included}} GREATER ${owner_index_${rel}})
            set(allowed FALSE)
            set(pairs ${KWR_ALLOWED_UPWARD})
            while(pairs)
                list(POP_FRONT pairs from to)
                if(rel MATCHES "${from}" AND included STREQUAL to)
                    set(allowed TRUE)
                endif()
            endwhile()
            if(NOT allowed)
                list(APPEND errors "${rel} (${layer}) includes \"${included}\" of the higher layer ${owner_${included}}")
            endif()
        endif()
    endforeach()
endforeach()

# ---- links -------------------------------------------------------------------------------------
foreach(layer IN LISTS KWR_LAYERS)
    foreach(linked IN LISTS KWR_LAYER_${layer}_LINKS)
        if(DEFINED layer_index_${linked} AND
           NOT ${layer_index_${linked}} LESS ${layer_index_${layer}})
            list(APPEND errors "${layer} links ${linked}, which is not below it")
        endif()
    endforeach()
endforeach()

if(errors)
    list(LENGTH errors count)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "layering: ${count} offence(s):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "layering: ${count} files in order (${KWR_LAYERS})")
