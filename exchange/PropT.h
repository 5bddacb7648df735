#pragma once
// Typed values read from an element's cell. A value that does not convert stays unset, and
// the reader then takes its default. The family: CPropInt, CPropDouble, CPropString,
// CPropDate (yyyy-mm-ddThh:mm:ss), CPropTime (hh:mm:ss as a fraction of a day) and
// CPropDuration (PThhHmmMssS in days; a text without "PT" counts as 0).

#include "exchange/NewParamCell.h"

#include <string>

template <class Value> class CPropT {
public:
    using ValueType = Value;

    explicit CPropT(Value defaultValue = Value{}) : m_default(defaultValue) {}
    virtual ~CPropT() = default;

    // Conversion failures are thrown by Convert and end here, leaving the value unset.
    void Assign(const wchar_t* text) {
        m_set = false;
        if (text != nullptr) {
            AssignText(text);
        }
    }
    // From a cell: only when it holds a value; `clear` empties the cell afterwards.
    void Read(CNewParamCell* cell, bool clear) {
        m_set = false;
        if (cell == nullptr) {
            return;
        }
        if (cell->HasValue()) {
            // The text up to its first null character, as Assign would read it, without a copy
            // unless it holds one.
            const std::wstring& text = cell->Text();
            if (text.find(L'\0') == std::wstring::npos) {
                AssignText(text);
            } else {
                Assign(text.c_str());
            }
        }
        if (clear) {
            cell->Clear();
        }
    }
    bool IsSet() const { return m_set; }
    Value Get() const { return m_set ? m_value : m_default; }

protected:
    virtual Value Convert(const std::wstring& text) = 0;

private:
    void AssignText(const std::wstring& text) {
        try {
            m_value = Convert(text);
            m_set = true;
        } catch (...) {
            m_set = false;
        }
    }

    Value m_value{};
    Value m_default;
    bool m_set = false;
};

class CPropInt : public CPropT<int> {
public:
    using CPropT::CPropT;

protected:
    int Convert(const std::wstring& text) override;
};

class CPropDouble : public CPropT<double> {
public:
    using CPropT::CPropT;

protected:
    // Not-a-number and infinities are refused.
    double Convert(const std::wstring& text) override;
};

class CPropString : public CPropT<std::wstring> {
public:
    using CPropT::CPropT;

protected:
    std::wstring Convert(const std::wstring& text) override { return text; }
};

class CPropDate : public CPropT<double> {
public:
    using CPropT::CPropT;

protected:
    double Convert(const std::wstring& text) override;
};

class CPropTime : public CPropT<double> {
public:
    using CPropT::CPropT;

protected:
    double Convert(const std::wstring& text) override;
};

class CPropDuration : public CPropT<double> {
public:
    using CPropT::CPropT;

protected:
    double Convert(const std::wstring& text) override;
};
