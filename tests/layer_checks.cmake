# The module graph is enforced by the build: each row below is a library and a header of a
# module it does not declare. A probe that includes that header is compiled as part of the
# library's include set and must fail with the header not found; the first row of each layer
# includes a header the library does declare and must compile, so a probe that fails for any
# other reason shows.
# The probes are built by the tests, never by the ordinary build.
set(pw_layer_probes
  # library       header                                        must compile
  "engine_core     engine/platform/log.h                         YES"
  "engine_base     engine/platform/log.h                         NO"
  "engine_platform engine/core/runtime_module.h                  NO"
  "engine_routine  engine/core/component.h                       NO"
  "engine_core     engine/ui/ui_system.h                         NO"
  "engine_ui       engine/tween/tween_system.h                   NO"
  "engine_physics  engine/ui/canvas.h                            NO"
  # The toolkit, bottom up: the module framework sees no module, the stand-ins of the outside
  # services no module either, and no module the ones above it.
  "sdk_ads         sdk/tools/ov_event.h                          YES"
  "sdk_tools       sdk/ads/ov_mediation.h                        NO"
  "sdk_tools       sdk/services/ad_network.h                     NO"
  "sdk_services    sdk/analytics/ov_analytics.h                  NO"
  "sdk_services    sdk/attribution/orvane_tracking.h             NO"
  "sdk_consent     sdk/ads/ov_mediation.h                        NO"
  "sdk_analytics   sdk/ads/ov_mediation.h                        NO"
  "sdk_ads         sdk/attribution/ov_adjust.h                   NO"
  "sdk_attribution sdk/catalog/ov_settings_catalog.h             NO"
  "sdk             game/foundation/asset_database.h              NO"
  # The game, bottom up.
  "game_production game/economy/money_manager.h                  YES"
  "game_foundation game/ads/interstial_manager.h                 NO"
  "game_ads        game/economy/money_manager.h                  NO"
  "game_economy    game/production/rod.h                         NO"
  "game_production game/delivery/box_controller.h                NO"
  "game_delivery   game/prototype/package.h                      NO"
  "game_prototype  game/production/corn.h                        NO"
  "game            content/scenes/asset_names.h                  NO"
  # The development collector is the program's: neither the toolkit nor the game sees it.
  "sdk             app/collector/loopback_cors.h                 NO"
  "game            app/collector/collector_server.h              NO"
  "content         app/sim_player/sim_recorder.h                 NO"
)
if(TARGET engine_render)
  list(APPEND pw_layer_probes "game engine/render/renderer.h NO")
endif()

set(probe_index 0)
foreach(row IN LISTS pw_layer_probes)
  string(REGEX REPLACE " +" ";" row "${row}")
  list(GET row 0 library)
  list(GET row 1 header)
  list(GET row 2 compiles)
  math(EXPR probe_index "${probe_index} + 1")
  set(probe layer_probe_${probe_index})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${probe}.cpp)
  file(WRITE ${source} "// Does ${library} see ${header}?\n#include \"${header}\"\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${source})
  # Every library passes all it uses on publicly, so linking it gives the probe the library's
  # own include set and no more.
  target_link_libraries(${probe} PRIVATE ${library})
  string(REPLACE "/" "_" header_name "${header}")
  set(test_name layers.${library}_includes_${header_name})
  add_test(NAME ${test_name}
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${probe})
  # Probes build in the one build tree: one at a time.
  set_tests_properties(${test_name} PROPERTIES RESOURCE_LOCK build_tree)
  if(NOT compiles)
    # Failing is not enough: it must fail because the header is out of sight.
    set_tests_properties(${test_name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file|'${header}' file not found")
  endif()
endforeach()
