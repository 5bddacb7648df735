#pragma once
// One timescale per project of the workspace, so every Gantt view of a project and its
// printing share one time axis; the timescale of no project is the default one. A project's
// timescale is made when the project is added and whenever one is asked for a project that
// has none, and stays while the document lives. Which projects have one follows undo and redo
// (the map is the manager's versioned record); the timescales' own fields do not, except the
// first day of the week: every timescale takes the workspace's from the moment it is made or
// read and whenever the workspace's changes, also one that undo or redo brings back.
//
// Item 90: the number of entries, then per entry, by ascending project id, the project's id
// (0 for no project) and its 56-byte timescale record. A load reads the entries aside and
// enters them once every item is read, with the file's ids translated through the kernel's
// table of the load; an id that names no project lands under no project (the first one only).

#include "app/KTDocumentProperty.h"
#include "app/KTSerializationItem.h"
#include "app/KTTimeScale.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoManagerListener.h"
#include "kernel/SUUndoObjectBase.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CKTKernel;

class CKTTimeScaleManagerProp : public CSUPropT<CKTTimeScaleManagerProp> {
public:
    bool operator==(const CKTTimeScaleManagerProp& other) const { return scales == other.scales; }

    // By project id, kNoProject for the default timescale: ids are never handed out twice, and
    // a project the undo manager has destroyed leaves no address behind.
    std::map<LONG, CKTTimeScale*> scales;
};

class CKTTimeScaleManager : public CSUUndoObjectBase,
                            public CKTKernelEventListenerBase,
                            public IKTSerializationItem,
                            public CKTDocumentPropertyListener,
                            public ISUUndoManagerListener {
public:
    static constexpr LONG kId = 90;

    // The workspace properties give the first day of the week; without them weeks start on
    // Sunday.
    CKTTimeScaleManager(CSUUndoManager* undoManager, IKTSerializationManager* manager,
                        CKTKernel* kernel, CKTDocumentProperty* property);
    ~CKTTimeScaleManager() override;

    // The project's timescale, made with the defaults when it has none; never null.
    CKTTimeScale* GetTimeScale(IKTProject* project);
    // The timescales by project id, kNoProject for the default one.
    const std::map<LONG, CKTTimeScale*>& GetTimeScales();
    static constexpr LONG kNoProject = -1;

    // Makes the timescale of a project added; it hears of nothing else.
    const Kinds* GetHeardKinds() const override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

    void Serialize(IKTSerializationStream& stream) override;
    void EndSerialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

    void OnWeekStartChanged(LONG day) override;
    void OnUndo(const SUChangeList& changes) override;
    void OnRedo(const SUChangeList& changes) override;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    int GetWeekStartDay();
    // Gives every timescale of the live record the workspace's first day of the week.
    void FollowWeekStart();
    CKTTimeScale* MakeTimeScale();
    CKTTimeScaleManagerProp* Prop();

    CKTKernel* m_kernel;
    CKTDocumentProperty* m_property;
    // Timescales made while no undo group was open: the undo manager does not know them.
    std::vector<std::unique_ptr<CKTTimeScale>> m_unregistered;
    // Entries read from a file, under the file's project ids, until the load ends.
    std::vector<std::pair<LONG, std::unique_ptr<CKTTimeScale>>> m_read;
    bool m_readPending = false;
};
