# The long runs of the proof tests (tests/proof): 10,000 soak games and 1,000 kills of the real
# program, in whichever build this is (use the asan preset for the sanitizer run):
#   cmake --build --preset asan --target proof-long
if(TARGET tests_proof)
  add_custom_target(proof-long
    COMMAND ${CMAKE_COMMAND} -E env TESSARO_SOAK_GAMES=10000 TESSARO_CRASH_KILLS=1000
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:tests_proof> --gtest_filter=Soak.*:CrashSafety.*
    DEPENDS tests_proof tessaro
    USES_TERMINAL
    COMMENT "Long soak (10000 games) and crash (1000 kills) runs")
endif()
