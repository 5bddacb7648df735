#pragma once
// The draw manager of the Gantt chart: factories of its bars, links and text boxes, their named
// default styles (each with a "WYSIWYG" twin that live drag feedback paints with) and the font
// source its text uses.

#include "gantt/KTDDrawManager.h"

#include <array>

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

    // While one lives, the named styles are looked up once each: a chart controller filling a
    // large scene asks for a style at every bar, and nothing drops or renames a style while it
    // lays the bars out.
    class CStyleHold {
    public:
        explicit CStyleHold(CKTDGanttDrawManager& manager) : m_manager(manager) {
            ++m_manager.m_styleHolds;
        }
        CStyleHold(const CStyleHold&) = delete;
        CStyleHold& operator=(const CStyleHold&) = delete;
        ~CStyleHold() {
            if (--m_manager.m_styleHolds == 0) {
                m_manager.m_heldStyles = {};
            }
        }

    private:
        CKTDGanttDrawManager& m_manager;
    };

    // Samples of a phase, a task, an external project, a deadline, a milestone and a link, each
    // with its name, drawn on the print surface; the scene is left as it was.
    void DrawLegend(const DoubleRect& area) override;
    DoublePoint& GetLegendSize(DoublePoint& size) override;

private:
    enum StyleSlot {
        kPhaseSlot,
        kTaskSlot,
        kProjectSlot,
        kDeadlineSlot,
        kMilestoneSlot,
        kLinkSlot,
        kStyleSlots
    };
    // The style `find` answers, kept in its slot while a hold lives; the feedback styles have
    // slots of their own.
    template <class Lookup> CKTDStyle* Held(StyleSlot slot, const Lookup& find);
    template <class TDrawing> TDrawing* Place(TDrawing* drawing, CKTDStyle* style);
    CKTDStyle* GetBarStyle(const std::wstring& name, int kind, COLORREF top, COLORREF bottom,
                           double fillDepth, COLORREF feedback, double completionDepth);

    IKTFontDataSrc* m_fontSource = nullptr;
    int m_styleHolds = 0;
    std::array<std::array<CKTDStyle*, 2>, kStyleSlots> m_heldStyles{};
};
