# The warnings every one of our own targets is built with (JUCE's modules are not ours).
function(tamsel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
