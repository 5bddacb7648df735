#pragma once
// Progress of a run of work steps mapped onto a share of a progress range. The
// implementation supplies the bar; the step arithmetic lives here.

class CVNProgressInterface {
public:
    virtual ~CVNProgressInterface() = default;
    virtual int StepIt() = 0;
    virtual int GetPos() = 0;
    virtual int SetPos(int position) = 0;
    virtual int GetRangeMax() = 0;

    // The part of the whole range the next run of steps covers (1.0: all of it).
    void SetRangeShare(double share) { m_rangeShare = share; }
    void StartSteps(int count);
    // Moves to the next step's position when that is ahead and within the run.
    int Step();
    void FinishSteps();

private:
    double m_rangeShare = 1.0;
    int m_current = 0;
    int m_start = 0;
    int m_end = 0;
    int m_steps = 0;
    double m_increase = 1.0;
};
