#pragma once
// Resolving the ids the report parameters keep. A deleted object stays registered while undo
// may bring it back; only an object its manager still lists counts.

class CKTKernel;
class IKTProject;
class IKTResource;

namespace reports {

IKTProject* FindListedProject(CKTKernel* kernel, int id);
IKTResource* FindListedResource(CKTKernel* kernel, int id);

} // namespace reports
