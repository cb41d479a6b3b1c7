FFFFFFAAF8FF
	"ù2abierto, sin cierre
ù9x