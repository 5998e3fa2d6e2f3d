#pragma once

// Every table.
#include "records/absence.h"
#include "records/accrual.h"
#include "records/annexes.h"
#include "records/bank.h"
#include "records/codes.h"
#include "records/declaration.h"
#include "records/months.h"
#include "records/payout.h"
#include "records/pays.h"
#include "records/persons.h"
#include "records/program.h"
