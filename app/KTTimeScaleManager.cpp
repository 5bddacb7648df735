/*
 * Hands out timescales from a versioned map of raw pointers keyed by project id, and creates them
 * on demand. GetTimeScale is the common entry, used directly and by OnEvent when a project is
 * added. Ownership lies outside the map: with the undo manager for timescales made in an open undo
 * group, otherwise in m_unregistered. Loading takes two steps: Serialize fills m_read, then
 * EndSerialize replaces the map once project ids can be translated. The first day of the week is
 * pushed into the timescales at creation, on a change of the property, after undo or redo and
 * after a load.
 */
#include "app/KTTimeScaleManager.h"

#include "app/KTSerializationStream.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManagerBase.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTProject.h"

CKTTimeScaleManager::CKTTimeScaleManager(CSUUndoManager* undoManager,
                                         IKTSerializationManager* manager, CKTKernel* kernel,
                                         CKTDocumentProperty* property)
    : CSUUndoObjectBase(undoManager), IKTSerializationItem(manager),
      ISUUndoManagerListener(undoManager), m_kernel(kernel), m_property(property) {
    if (m_property != nullptr) {
        m_property->AddListener(this);
    }
}

CKTTimeScaleManager::~CKTTimeScaleManager() = default;

std::unique_ptr<ISUProp> CKTTimeScaleManager::CreateProp() const {
    return std::make_unique<CKTTimeScaleManagerProp>();
}

CKTTimeScaleManagerProp* CKTTimeScaleManager::Prop() {
    return static_cast<CKTTimeScaleManagerProp*>(GetCurrentProp());
}

int CKTTimeScaleManager::GetWeekStartDay() {
    return m_property != nullptr ? static_cast<int>(m_property->GetProp()->weekStartDay) : 0;
}

void CKTTimeScaleManager::FollowWeekStart() {
    const int day = GetWeekStartDay();
    // Only the current version of the map is walked, so a timescale that undo has taken out is not
    // reached until OnUndo or OnRedo runs this again.
    for (const auto& entry : Prop()->scales) {
        entry.second->SetWeekStartDay(day);
    }
}

void CKTTimeScaleManager::OnWeekStartChanged(LONG) {
    FollowWeekStart();
}

// A timescale that undo or redo brings back missed the changes made while it was away.
void CKTTimeScaleManager::OnUndo(const SUChangeList&) {
    FollowWeekStart();
}

void CKTTimeScaleManager::OnRedo(const SUChangeList&) {
    FollowWeekStart();
}

CKTTimeScale* CKTTimeScaleManager::MakeTimeScale() {
    CSUUndoManager* undo = CSUUndoObjectBase::GetUndoManager();
    auto scale = std::make_unique<CKTTimeScale>(undo);
    scale->SetWeekStartDay(GetWeekStartDay());
    // Ownership is settled at creation: exactly one of the undo manager and m_unregistered may
    // delete the timescale.
    if (undo->IsInGroup()) {
        // Registered: the undo manager deletes it with the version that made it.
        return scale.release();
    }
    // The vector may move its unique_ptrs when it grows, but the timescales stay where they are,
    // so pointers already handed out remain valid.
    m_unregistered.push_back(std::move(scale));
    return m_unregistered.back().get();
}

CKTTimeScale* CKTTimeScaleManager::GetTimeScale(IKTProject* project) {
    auto& scales = Prop()->scales;
    const LONG key = project != nullptr ? project->GetId() : kNoProject;
    const auto found = scales.find(key);
    if (found != scales.end()) {
        return found->second;
    }
    CKTTimeScale* scale = MakeTimeScale();
    scales.emplace(key, scale);
    return scale;
}

const std::map<LONG, CKTTimeScale*>& CKTTimeScaleManager::GetTimeScales() {
    return Prop()->scales;
}

const CKTTimeScaleManager::Kinds* CKTTimeScaleManager::GetHeardKinds() const {
    static const Kinds heard{keProjectAdd};
    return &heard;
}

void CKTTimeScaleManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    // The unchecked cast relies on GetHeardKinds listing keProjectAdd alone; another kind added
    // there needs a test of the event's kind here.
    GetTimeScale(static_cast<const CKTKernelEventProject&>(event).GetProject());
}

void CKTTimeScaleManager::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        const auto& scales = Prop()->scales;
        stream.WriteInt32(static_cast<LONG>(scales.size()));
        for (const auto& [id, scale] : scales) {
            // The default timescale's key is -1 in memory but 0 in the file.
            stream.WriteInt32(id != kNoProject ? id : 0);
            scale->Save(stream);
        }
        return;
    }
    LONG count = 0;
    stream.ReadInt32(&count);
    // The count comes from the file, so it is tested before any timescale is built. An entry takes
    // 4 bytes of id plus the 56-byte record, so 3 entries need 180 bytes. A failure returns
    // without setting m_readPending.
    if (stream.IsFailed() || !stream.CanHold(count, 4 + CKTTimeScale::kRecordBytes)) {
        stream.SetFailed();
        return;
    }
    m_read.clear();
    m_readPending = true;
    for (LONG i = 0; i < count && !stream.IsFailed(); ++i) {
        LONG id = 0;
        stream.ReadInt32(&id);
        auto scale = std::make_unique<CKTTimeScale>(CSUUndoObjectBase::GetUndoManager());
        scale->Load(stream);
        m_read.emplace_back(id, std::move(scale));
    }
}

void CKTTimeScaleManager::EndSerialize(IKTSerializationStream& stream) {
    if (stream.IsStoring() || !m_readPending) {
        return;
    }
    m_readPending = false;
    auto& scales = Prop()->scales;
    // Drops only the pointers; the timescales themselves belong to the undo manager or
    // m_unregistered.
    scales.clear();
    for (auto& [id, scale] : m_read) {
        auto* project = dynamic_cast<IKTProject*>(m_kernel->GetObjectManager()->FindRemapped(id));
        const LONG key = project != nullptr ? project->GetId() : kNoProject;
        // The first entry to reach a key wins. If ids 5 and 7 both find no project, 5 takes key -1
        // and 7 is skipped, to be deleted when m_read is cleared.
        if (scales.count(key) != 0) {
            continue;
        }
        // The raw pointer is taken before release or move empties the unique_ptr.
        CKTTimeScale* kept = scale.get();
        if (CSUUndoObjectBase::GetUndoManager()->IsInGroup()) {
            scale.release();
        } else {
            m_unregistered.push_back(std::move(scale));
        }
        scales.emplace(key, kept);
    }
    m_read.clear();
    // A file may hold timescales whose weeks start on another day than the workspace's.
    FollowWeekStart();
}
