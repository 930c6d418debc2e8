# Every target of the project builds with warnings as errors.
function(quorin_warnings target)
	target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-multichar)
	if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
		target_compile_options(${target} PRIVATE -Wno-four-char-constants)
	endif()
endfunction()
