#pragma once

#include "records/codes.h"
#include "registers/persons.h"

namespace tolvik::accrual {

/// The persons with their contracts and occupations, read once. What does not exist is blank.
class Staff : public registers::Persons {
public:
    explicit Staff(Company& company)
        : Persons(company), contracts_(keyedBy(company.table<Leping>().all(), &Leping::ik)),
          occupations_(keyedBy(company.table<Ametid>().all(), &Ametid::amkood))
    {
    }

    bool hasContract(int ik) const { return contracts_.contains(ik); }
    const Ametid& occupation(int ik) const
    {
        return lookUp(occupations_, hasContract(ik) ? contracts_.at(ik).amkood : -1);
    }

private:
    std::map<int, Leping> contracts_;
    std::map<int, Ametid> occupations_;
};

} // namespace tolvik::accrual
