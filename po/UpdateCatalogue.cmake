# One catalogue takes in the template's texts (`make update-po` runs this with -P for each):
# new texts come in untranslated, a text changed a little comes in fuzzy with its former text
# beside it, and texts gone out of use move to the end. Takes MSGMERGE, CATALOGUE, TEMPLATE.
#
# A catalogue whose texts are all in place already is left as it was, even where the template
# is newer: its date alone is no reason for a change to commit.
set(merged ${CATALOGUE}.merged)
execute_process(COMMAND ${MSGMERGE} --quiet --previous --output-file=${merged} ${CATALOGUE} ${TEMPLATE}
  RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${merged})
  message(FATAL_ERROR "msgmerge could not merge ${TEMPLATE} into ${CATALOGUE}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/SameButDate.cmake)
same_but_date(${CATALOGUE} ${merged} same)
if(same)
  file(REMOVE ${merged})
else()
  file(RENAME ${merged} ${CATALOGUE})
  message(STATUS "Updated ${CATALOGUE}")
endif()
