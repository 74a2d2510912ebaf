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
// The error handlers, in the order of HandlerKind.
#define IDM_HANDLERS_BOX 206
#define IDM_HANDLERS_RERAISE 207
#define IDM_HANDLERS_RERAISE_IN_CLASSES 208
#define IDM_HANDLERS_TEMPLATE 209
// What counts as a use.
#define IDM_IGNORE_SELF_USES 210
#define IDM_KEEP_LIST 211
#define IDM_NO_KEEP_LIST 212
#define IDM_IGNORE_MISSING 213
// In CodeLayout's order.
#define IDM_LAYOUT_CLASSIC 214
#define IDM_LAYOUT_STRUCTURED 215
#define IDM_OPTIONS_REVIEW 216
