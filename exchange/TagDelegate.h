#pragma once
// The handlers a tag calls when its element starts and ends: member functions of the table
// that registered it; either may be absent.

template <class Table> class CTagDelegateT;

class CTagDelegate {
public:
    virtual ~CTagDelegate() = default;
    virtual void CallStart(const char* name) = 0;
    virtual void CallEnd(const char* name) = 0;
};

template <class Table> class CTagDelegateT : public CTagDelegate {
public:
    using Handler = void (Table::*)(const char* name);

    CTagDelegateT(Table* table, Handler start, Handler end)
        : m_table(table), m_start(start), m_end(end) {}
    void CallStart(const char* name) override {
        if (m_start != nullptr) {
            (m_table->*m_start)(name);
        }
    }
    void CallEnd(const char* name) override {
        if (m_end != nullptr) {
            (m_table->*m_end)(name);
        }
    }

private:
    Table* m_table;
    Handler m_start;
    Handler m_end;
};
