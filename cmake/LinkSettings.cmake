# The web pages and installed files the editor opens are build settings; an empty value
# opens nothing. None of them is written in the code.
set(TAMSEL_DISTRIBUTOR_URL "https://www.veltrane.invalid" CACHE STRING "Distributor's home page")
set(TAMSEL_PRODUCT_URL "https://www.veltrane.invalid/products/tamsel/" CACHE STRING "Product page on the distributor's site")
set(TAMSEL_DOWNLOAD_PAGE_URL "https://www.veltrane.invalid/downloads/tamsel/" CACHE STRING "Product download page on the distributor's site")
set(TAMSEL_MAKER_URL "https://www.sorvane.invalid" CACHE STRING "Maker's home page (its terms page lies below it)")
set(TAMSEL_MANUAL_PATH "/usr/share/doc/sorvane-tamsel/SORVANE Tamsel Manual.pdf" CACHE STRING "Installed manual")
set(TAMSEL_STANDALONE_APP_PATH "/usr/bin/sorvane-tamsel" CACHE STRING "Installed standalone application")
configure_file(${CMAKE_CURRENT_LIST_DIR}/LinkAddresses.h.in ${CMAKE_BINARY_DIR}/generated/LinkAddresses.h @ONLY)
