# Installs the build tree into a fresh prefix, moves the prefix elsewhere, and plays the moved
# game headless from an unrelated working folder: it must find its content beside itself, pass
# the loading screen and show the game screen with no errors.
# Arguments: -DBUILD=<build tree> -DWORK=<scratch folder, emptied first>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()
file(RENAME "${WORK}/prefix" "${WORK}/moved")
set(prefix "${WORK}/moved")

foreach(file bin/boxpaint bin/levelgen bin/assetgen
             share/boxpaint/Scenes/Main.json share/boxpaint/StreamingAssets/myJson.json
             share/boxpaint/Resources/Map/Level_361.json share/boxpaint/Resources/huaKuaiImg/0.png
             share/applications/boxpaint.desktop share/icons/hicolor/256x256/apps/boxpaint.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ "${prefix}/share/applications/boxpaint.desktop" desktop)
foreach(line "Exec=boxpaint" "Icon=boxpaint" "Type=Application")
  string(FIND "${desktop}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry has no line '${line}':\n${desktop}")
  endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/boxpaint" --headless --frames 300 --economy off
                        --data-dir "${WORK}/data" --dump-state "${WORK}/dump.json"
                WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${status}):\n${output}")
endif()

file(READ "${WORK}/dump.json" dump)
string(JSON errors GET "${dump}" log errors)
if(NOT errors EQUAL 0)
  string(JSON last GET "${dump}" log last)
  message(FATAL_ERROR "the run logged ${errors} errors; last lines: ${last}")
endif()
# The loading screen has closed and the game screen alone is shown.
string(JSON middle LENGTH "${dump}" screens visible Middle)
string(JSON main LENGTH "${dump}" screens visible Main)
string(JSON shown GET "${dump}" screens visible Main 0)
if(NOT middle EQUAL 0 OR NOT main EQUAL 1 OR NOT shown STREQUAL "UIGame")
  string(JSON screens GET "${dump}" screens)
  message(FATAL_ERROR "expected the game screen after loading, got: ${screens}")
endif()
# The loading screen's first event, then the level's start once it has closed.
string(JSON first GET "${dump}" events 0 name)
string(JSON second GET "${dump}" events 1 name)
if(NOT first STREQUAL "gb01_alluser" OR NOT second STREQUAL "game_start")
  string(JSON events GET "${dump}" events)
  message(FATAL_ERROR "expected the loading event, then the level start: ${events}")
endif()

# The one resource root is the moved prefix's content folder (the scratch folder lies inside
# the build tree, but nothing else of the build tree is searched).
file(READ "${WORK}/data/boxpaint.log" log)
string(REGEX MATCHALL "resource root [^\n]*" roots "${log}")
if(NOT roots STREQUAL "resource root ${prefix}/share/boxpaint")
  message(FATAL_ERROR "expected the moved prefix's content folder as the only resource root: ${roots}")
endif()
