# The game's subsystem folders under game/, in the order they stand on each other: state/ is the
# ground the rest reads. The build and the include check both read this one list.
set(STRUT_GAME_FOLDERS state boot flow runway events results shop tween ads cheats)
