# Gathers every text to translate into the template qel.pot: the program's marked texts (tr,
# trMark, trFormat), the menu entry's and the AppStream metadata's. Run with -P from
# po/CMakeLists.txt, in the source folder so that references name files as the tree does.
#
# Takes: XGETTEXT, SOURCES (a file listing the C++ sources, relative to the source folder),
# DESKTOP, METAINFO, ITS (the metadata's translation rules), VERSION, OUTPUT.
#
# A new template that differs from the one in place only by its creation date leaves that one
# as it was: a rebuild gives the same file, and update-po has nothing to merge.
set(common --from-code=UTF-8 --add-comments=TRANSLATORS: --package-name=Qel --package-version=${VERSION}
  "--copyright-holder=The Qel developers"
  # The file without its line: a line moved by an edit elsewhere is no change for a translator.
  --add-location=file
  # A pass that finds no text still writes the header, for the next to join.
  --force-po)
set(fresh ${OUTPUT}.new)
file(REMOVE ${fresh})

# Each kind of source is read by its own parser; the second and third add to the first's file.
# trFormat's texts are printf formats, so msgfmt --check holds their translations to the same
# values; tr's and trMark's never are, and xgettext must not take "100% done" for one.
set(passes
  "--language=C++|--keyword=tr|--keyword=trMark|--keyword=trFormat|--keyword=trIn:1c,2|--keyword=trMarkIn:1c,2|--flag=trFormat:1:c-format|--flag=tr:1:no-c-format|--flag=trMark:1:no-c-format|--flag=trIn:2:no-c-format|--flag=trMarkIn:2:no-c-format|--files-from=${SOURCES}"
  "--join-existing|--language=Desktop|${DESKTOP}"
  "--join-existing|--its=${ITS}|${METAINFO}")
foreach(pass ${passes})
  string(REPLACE "|" ";" arguments "${pass}")
  execute_process(COMMAND ${XGETTEXT} ${common} ${arguments} --output=${fresh} RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE ${fresh})
    message(FATAL_ERROR "xgettext could not gather the texts to translate")
  endif()
  # The texts are read as UTF-8 and kept so: the header says it (xgettext leaves a placeholder
  # while all is ASCII), and the next pass reads the file without warning about the placeholder.
  file(READ ${fresh} text)
  string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
  file(WRITE ${fresh} "${text}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/SameButDate.cmake)
if(EXISTS ${OUTPUT})
  same_but_date(${OUTPUT} ${fresh} same)
  if(same)
    file(REMOVE ${fresh})
    # Newer than what it was made from, so that the build does not make it again.
    file(TOUCH ${OUTPUT})
    return()
  endif()
endif()
file(RENAME ${fresh} ${OUTPUT})
