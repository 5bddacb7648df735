#pragma once
// The draw manager of the Gantt chart: factories of its bars, links and text boxes, their named
// default styles (each with a "WYSIWYG" twin that live drag feedback paints with) and the font
// source its text uses.

#include "gantt/KTDDrawManager.h"

class CKTDGanttDeadline;
class CKTDGanttLink;
class CKTDGanttMilestone;
class CKTDGanttPhase;
class CKTDGanttTask;
class IKTDGanttLink;
class IKTDGanttTask;
class IKTFontDataSrc;

class CKTDGanttDrawManager : public CKTDDrawManager {
public:
    using CKTDDrawManager::CKTDDrawManager;

    IKTDGanttLink* CreateLinkDrawing(int id, int type, IKTDDrawing* from, IKTDDrawing* to,
                                     int value);
    IKTDGanttTask* CreatePhaseDrawing(int id, int value);
    IKTDGanttTask* CreateTaskDrawing(int id, int value);
    IKTDDrawing* CreateDeadlineDrawing(int id, int value);
    IKTDDrawing* CreateMilestoneDrawing(int id, int value);
    CKTDGanttLink* CreateLink(int id, int type, CKTDDrawing* from, CKTDDrawing* to, int value);
    CKTDGanttPhase* CreatePhase(int id, int value);
    CKTDGanttTask* CreateTask(int id, int value);
    CKTDGanttDeadline* CreateDeadline(int id, int value);
    CKTDGanttMilestone* CreateMilestone(int id, int value);

    CKTDStyle* GetProjectStyle();
    void SetFontSource(IKTFontDataSrc* source) { m_fontSource = source; }
    CKTDStyle* GetPhaseStyle();
    CKTDStyle* GetTaskStyle();
    CKTDStyle* GetMilestoneStyle();
    CKTDStyle* GetDeadlineStyle();
    CKTDStyle* GetLinkStyle();
    // The base text style, handed out with the auto-size bits and this manager's font source.
    CKTDStyle* GetTextBoxStyle() override;

    // Samples of a phase, a task, an external project, a deadline, a milestone and a link, each
    // with its name, drawn on the print surface; the scene is left as it was.
    void DrawLegend(const DoubleRect& area) override;
    DoublePoint& GetLegendSize(DoublePoint& size) override;

private:
    template <class TDrawing> TDrawing* Place(TDrawing* drawing, CKTDStyle* style);
    CKTDStyle* GetBarStyle(const std::wstring& name, int kind, COLORREF top, COLORREF bottom,
                           double fillDepth, COLORREF feedback, double completionDepth);

    IKTFontDataSrc* m_fontSource = nullptr;
};
