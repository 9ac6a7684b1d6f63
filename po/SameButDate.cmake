# same_but_date(<file> <file> <result>): whether two gettext files differ at most in their
# header's POT-Creation-Date, which changes each time the template is made, texts changed or not.
function(same_but_date first second result)
  file(READ ${first} firstText)
  file(READ ${second} secondText)
  set(date "\"POT-Creation-Date: [^\"]*\"")
  string(REGEX REPLACE "${date}" "" firstText "${firstText}")
  string(REGEX REPLACE "${date}" "" secondText "${secondText}")
  if(firstText STREQUAL secondText)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
