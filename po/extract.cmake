# Extracts the template from the sources. The creation date is left out, so
# the template changes only when a message does, and it is written only then.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(FILTER sources EXCLUDE REGEX "/tests/")
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trn:1,2 --keyword=trc:1c,2 --keyword=N_
          --add-comments=TRANSLATORS: --add-location=file --sort-by-file --package-name=Palomerra --package-version=${VERSION}
          --msgid-bugs-address=translations@palomerra.example --output=${WORK} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext could not extract the texts")
endif()
# The page's own texts (page/*.js), in the same template.
file(GLOB page_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/platform/backend/web/page/*.js)
list(SORT page_sources)
execute_process(
  COMMAND ${XGETTEXT} --from-code=UTF-8 --language=JavaScript --keyword=pageText --keyword=N_ --join-existing
          --add-comments=TRANSLATORS: --add-location=file --sort-by-file --output=${WORK} ${page_sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext could not extract the page's texts")
endif()
file(READ ${WORK} text)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\\\\n\"\n" "" text "${text}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
string(REPLACE "# SOME DESCRIPTIVE TITLE.\n# Copyright (C) YEAR THE PACKAGE'S COPYRIGHT HOLDER\n"
       "# The texts of Palomerra, extracted from its sources by the build.\n" text "${text}")
string(REPLACE "# FIRST AUTHOR <EMAIL@ADDRESS>, YEAR.\n" "" text "${text}")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
