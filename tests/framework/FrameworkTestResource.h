// Identifiers of the framework tests' resources.
#pragma once

#define IDR_TESTER 128
#define IDD_TEST_FORM 101
#define IDC_TEST_EDIT 1000
#define IDC_TEST_LIST 1001
#define ID_TEST_COMMAND 2001
#define ID_TEST_INDICATOR 2002
