/* The numbers of the programs' own resources, shared by the resource scripts and the code
   that loads them. Plain C preprocessor text: windres reads it too. */
#pragma once

/* The icon of both programs: the first icon group, which Explorer shows for the file. */
#define VANTELO_ICON 1
