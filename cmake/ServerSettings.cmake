# The maker's server and its access tokens are build settings with run-time
# overrides from the settings file; none of them is written in the code.
set(TAMSEL_SERVER_ADDRESS "https://downloads.sorvane.invalid" CACHE STRING "Scheme and host of the maker's server")
set(TAMSEL_PRODUCT_TOKEN "0000000000000" CACHE STRING "Access token of the product announcement (13 characters)")
set(TAMSEL_LINK_TOKEN "000000000" CACHE STRING "Access token of the download-link request (9 characters)")
set(TAMSEL_ANALYTICS_TOKEN "000000000000000000" CACHE STRING "Access token of the usage report (18 characters)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
