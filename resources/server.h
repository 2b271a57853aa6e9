#pragma once

#define IDR_TYPE_LIBRARY 1
#define IDB_TOOLBOX 1 // the registrar script names it by number
#define IDI_SERVER 1  // the lowest id makes it icon 0, which the registrar script names
#define IDR_REGISTRAR_SCRIPT 101
