# A tiny tree for the boundary check's own test: game_flow includes a module it does not
# declare, and engine_core includes a higher layer.
list(APPEND QN_MODULES engine_core engine_graphics game_flow)
set(QN_MODULE_DIR_engine_core "engine/core")
set(QN_MODULE_DEPS_engine_core "game_flow")
set(QN_MODULE_KIND_engine_core library)
set(QN_MODULE_DIR_engine_graphics "engine/graphics")
set(QN_MODULE_DEPS_engine_graphics "engine_core")
set(QN_MODULE_KIND_engine_graphics library)
set(QN_MODULE_DIR_game_flow "game/flow")
set(QN_MODULE_DEPS_game_flow "engine_core")
set(QN_MODULE_KIND_game_flow library)
