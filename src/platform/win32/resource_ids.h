#pragma once

// Numbers of the program's resources, shared by velmora.rc and the code.

// Icons: the seven tray frames; the window's design icon is frame 3.
#define IDI_FRAME_FIRST 101
#define IDI_DESIGN 103

// The About dialog and its controls.
#define IDD_ABOUT 200
#define IDC_PIC_ICON 201
#define IDC_LBL_TITLE 202
#define IDC_LBL_VERSION 203
#define IDC_LBL_COPYRIGHT 204
#define IDC_LBL_DESCRIPTION 205
#define IDC_LBL_DISCLAIMER 206
#define IDC_CMD_SYSINFO 207
