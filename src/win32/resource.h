#pragma once

// The resources of tallowmere.exe, shared by the .rc file and the code.
#define IDI_TALLOWMERE 1
#define IDR_MAIN_MENU 100
#define IDR_ACCELERATORS 101

// The menu items' commands.
#define IDM_FILE_OPEN 200
#define IDM_FILE_STOP 201
#define IDM_FILE_EXIT 202
#define IDM_OPTIONS_DETECT 203
#define IDM_OPTIONS_FINDINGS 204
#define IDM_HELP_CONTENTS 205
