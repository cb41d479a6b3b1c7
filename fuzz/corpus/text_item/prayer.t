FFFFFFAAF8FFA0E8FFFFF0BEE6DEFFC8FFC8FFE6EBEBEBEBC8E6FF
"ù3SeÒal de la cruzù1Por la seÒal de la Santa Cruz,de nuestros enemigosù2AmÈn."