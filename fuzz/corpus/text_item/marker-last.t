
"uno"