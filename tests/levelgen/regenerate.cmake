# Regenerates the level pack with the seed of the command in tools/levelgen/README.md and
# compares it byte for byte with assets/Resources/Map.
#   cmake -DLEVELGEN=... -DSOURCE=<repository> -DWORK=<scratch folder> -P regenerate.cmake

file(READ "${SOURCE}/tools/levelgen/README.md" readme)
string(REGEX MATCH "levelgen generate --seed ([0-9]+) --out assets/Resources/Map" command "${readme}")
if(NOT command)
  message(FATAL_ERROR "tools/levelgen/README.md has no 'levelgen generate --seed N --out assets/Resources/Map' line")
endif()
set(seed "${CMAKE_MATCH_1}")

file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${LEVELGEN}" generate --seed ${seed} --out "${WORK}"
          --catalogue "${SOURCE}/assets/StreamingAssets/myJson.json"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "levelgen generate --seed ${seed} failed (${status})")
endif()

file(GLOB committed RELATIVE "${SOURCE}/assets/Resources/Map" "${SOURCE}/assets/Resources/Map/*.json")
file(GLOB regenerated RELATIVE "${WORK}" "${WORK}/*.json")
list(SORT committed)
list(SORT regenerated)
if(NOT committed STREQUAL regenerated)
  message(FATAL_ERROR "the committed pack and the regenerated one hold different file names")
endif()
list(LENGTH committed count)
if(NOT count EQUAL 362)
  message(FATAL_ERROR "expected 362 level files, found ${count}")
endif()
set(different "")
foreach(name IN LISTS committed)
  # Read in this process: one child process per file would cost more than the generation.
  file(READ "${SOURCE}/assets/Resources/Map/${name}" a HEX)
  file(READ "${WORK}/${name}" b HEX)
  if(NOT a STREQUAL b)
    list(APPEND different ${name})
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "regenerated with seed ${seed}, these files differ: ${different}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "all ${count} level files regenerate byte for byte from seed ${seed}")
