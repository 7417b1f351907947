# No test needs a display or a sound card; none asks for vsync.
if(solitaire_tests_TESTS)
  set_tests_properties(${solitaire_tests_TESTS} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
endif()
