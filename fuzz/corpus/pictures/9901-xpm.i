/* XPM */
static char * marca[] = {
"4 3 2 1",
"  c None",
". c #E0C070",
" .. ",
"....",
" .. "};
