# What belongs to the hardware and its driver package. The defaults are made up and match the simulator only;
# for a real platform, set each one when you configure: cmake --preset windows -DRAVO_PCI_VENDOR=...

set(RAVO_PCI_VENDOR "F0A5" CACHE STRING "PCI vendor identifier of the chipsets")

set(RAVO_GROVE_CHIPSETS "0A01:0A11 0A02:0A11" CACHE STRING "Default of GroveChipsets: FENN, memory hub:I/O hub")
set(RAVO_HEATH_CHIPSETS "0B01 0B02 0B03" CACHE STRING "Default of HeathChipsets: ROOK hubs")
set(RAVO_MARSH_CHIPSETS "0C01 0C02" CACHE STRING "Default of MarshChipsets: TARN hubs")
set(RAVO_MOOR_CHIPSETS "0D01 0D02" CACHE STRING "Default of MoorChipsets: TARN2 hubs")

set(RAVO_ROOK_SWAPPED_HUB_A "0B01" CACHE STRING "One of the two ROOK hubs that permit requests name for each other")
set(RAVO_ROOK_SWAPPED_HUB_B "0B02" CACHE STRING "The other one")
set(RAVO_FENN_REPLACED_HUB "0A01" CACHE STRING "FENN memory hub that a permit for feature 2 turns into another")
set(RAVO_FENN_REPLACEMENT_HUB "0A02" CACHE STRING "What it turns into")

set(RAVO_GUID_DEVICE_INTERFACE "87e169d5-1882-42a7-8f0f-862614835bae" CACHE STRING "The driver's device interface")
set(RAVO_GUID_CLIENT_KRX "c6f76b35-dec6-4650-9960-138bacb4ba45" CACHE STRING "Firmware client: licensing")
set(RAVO_GUID_CLIENT_MOSS "25b3563d-f65c-4878-a65c-9bfcc7ee8b33" CACHE STRING "Firmware client: remote management")
set(RAVO_GUID_CLIENT_CRANE "28a91075-31ae-410a-a4e7-3876f2131bb0" CACHE STRING "Firmware client: firmware update")
set(RAVO_GUID_CLIENT_BIRK "32915115-4eda-4b93-8d5e-8f2ebf456313" CACHE STRING "Firmware client: kernel")
set(RAVO_GUID_CLIENT_FLIN "34bdc14d-bec7-49d9-ba84-874618e853a4" CACHE STRING "Firmware client: FLIN")
set(RAVO_GUID_COM_CLASS "3e5b3006-5fc9-440f-be7d-90bee7b71cea" CACHE STRING "Class of the firmware-command server")
set(RAVO_GUID_COM_INTERFACE "decfde11-fc43-43e6-9707-a3aa82a587ab" CACHE STRING "Its interface")

# Each GUID as the initialiser of a GUID structure, in <name>_FIELDS.
string(REPEAT "[0-9a-fA-F]" 4 hex4)
foreach(name DEVICE_INTERFACE CLIENT_KRX CLIENT_MOSS CLIENT_CRANE CLIENT_BIRK CLIENT_FLIN COM_CLASS COM_INTERFACE)
    if(NOT RAVO_GUID_${name} MATCHES "^{?(${hex4}${hex4})-(${hex4})-(${hex4})-(${hex4})-(${hex4}${hex4}${hex4})}?$")
        message(FATAL_ERROR "RAVO_GUID_${name} is not a GUID: ${RAVO_GUID_${name}}")
    endif()
    set(numbers "0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}")
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${CMAKE_MATCH_4}${CMAKE_MATCH_5}")
    set(${name}_FIELDS "{${numbers}, {${bytes}}}")
endforeach()

string(TOUPPER "${RAVO_PCI_VENDOR}" PCI_VENDOR)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Identifiers.h.in generated/Identifiers.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Guids.h.in generated/Guids.h @ONLY)
