#pragma once

#include <QString>

#include <stdexcept>

// An editable list of lines, as the entries of a list box or the lines of a memo.
class TStrings {
public:
    virtual int Count() const = 0;
    virtual QString Strings(int Index) const = 0;
    virtual void Add(const QString& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

protected:
    ~TStrings() = default;

    void CheckIndex(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    }
};
