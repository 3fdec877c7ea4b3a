# Float results must be the same bits on every compiler and machine: a score is proved by
# replaying its input elsewhere. So no fused multiply-adds (g++ fuses by default wherever the
# target has FMA, clang within an expression), no reassociation, and on 32-bit x86 SSE2 rather
# than the x87 unit's 80-bit intermediates. These apply to every target of the tree.
add_compile_options(-ffp-contract=off)

# (Emscripten calls its target x86 too, but WebAssembly's floats are IEEE single and double
# already, and it takes no x86 flags.)
if(NOT EMSCRIPTEN AND CMAKE_SIZEOF_VOID_P EQUAL 4
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|X86|amd64|AMD64|x86_64)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

# Fast-math changes results from build to build; refuse it however it is asked for.
foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_DEBUG CMAKE_CXX_FLAGS_RELEASE
                       CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_CXX_FLAGS_MINSIZEREL)
  if("${${flags}}" MATCHES "(-ffast-math|-Ofast|-funsafe-math-optimizations|-fassociative-math)")
    message(FATAL_ERROR "${flags} holds \"${CMAKE_MATCH_1}\": replays must give the same float bits "
                        "on every build; drop it")
  endif()
endforeach()
